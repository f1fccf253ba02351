; Lighting controller on the enhanced core: ID byte, three configuration
; bytes (the first of the pair left erased), a jump to the main loop and a
; lamp pattern word placed above the first 64 KB.
        list    p=77Q90
        __idlocs 0x200000, 0x05
        __config 0x300001, 0x22
        __config 0x300002, 0x1F
        __config 0x300003, 0x0E

        org     0x0000
boot    goto    main

        org     0x0020
main    movlw   0x3C
        goto    main

        org     0x10000
pattern dw      0xBEEF
        end
