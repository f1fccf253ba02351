; Motor drive supervisor on the 16-bit core: the reset vector jumps over
; the interrupt vectors, a two-entry gain table sits at the top of the
; first 64 KB and the calibration constants just above it.
        list    p=72Q42
        __config 0xFFF4         ; watchdog off, external oscillator

        org     0x0000
reset   goto    main

        org     0x0008
main    movlw   0x55
        goto    main

        org     0x7FFE
gains   retlw   0x01
        retlw   0x02

        org     0x8000
calib   dw      0x1234, 0xABCD
        end
