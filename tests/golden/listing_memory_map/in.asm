; Memory map case: code in several places, up to the last program word and in data EEPROM.
        processor 62E23
        org     0
        goto    main
        nop
        nop
        org     4
isr     retfie
        org     0x3E
main    clrw
        nop
        nop
        goto    main
        org     0x3FF
        nop
        org     0x2100
        retlw   0x55
        end
