; Bootloader build that overruns its part: the last instruction spills one
; word past program memory, the EEPROM table one byte past the EEPROM, and
; a build stamp is parked above the first 64 KB of the image.
        list    p=62E16, r=hex
        org     0xFFF
tail    nop
        nop

        org     0x217F
        de      0x7E, 0x7F

        org     0x8000
stamp   dw      0x1234
        end
