; Heater controller boot image: reset vector, interrupt stub, a padded
; main loop, a reserved patch area and a lookup table in the second code
; page; calibration defaults go to data EEPROM.
        list    p=62E16, r=hex
        __config 0x3F32
        __idlocs 0xA5C1

        org     0x000
        goto    start           ; reset vector
patch   res     3               ; room for a field patch, left unprogrammed
isr     retfie
start   clrf    0x05
        movlw   0x3C
        fill    0x3FFF, 2       ; erased words keep the loop aligned
        goto    start

        org     0x800
table   retlw   0x10
        retlw   0x20

        org     0x2100
        de      0x12, 0x34, "A"
        end
