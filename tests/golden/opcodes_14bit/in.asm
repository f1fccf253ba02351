; Every instruction and special mnemonic of the 14-bit core, with typical and boundary
; operands. The word each line assembles to is given after it.
        processor 62E40
        org     0
start   addlw   0x00            ; 3E00
        addlw   0xFF            ; 3EFF
        addwf   0x20,w          ; 0720
        addwf   0x7F,f          ; 07FF
        andlw   0x0F            ; 390F
        andwf   0x21,0          ; 0521
        bcf     0x03,0          ; 1003
        bsf     0x7F,7          ; 17FF
        btfsc   0x03,2          ; 1903
        btfss   0x0C,1          ; 1C8C
        call    sub             ; 205E
        clrf    0x20            ; 01A0
        clrw                    ; 0103
        clrwdt                  ; 0064
        comf    0x22,1          ; 09A2
        decf    0x23,w          ; 0323
        decfsz  0x24,f          ; 0BA4
        goto    start           ; 2800
        incf    0x25,f          ; 0AA5
        incfsz  0x26,w          ; 0F26
        iorlw   0x80            ; 3880
        iorwf   0x27,f          ; 04A7
        movf    0x28,w          ; 0828
        movlw   #0x55           ; 3055
        movlw   -1              ; 30FF
        movwf   0x29            ; 00A9
        nop                     ; 0000
        option                  ; 0062, warning 224
        retfie                  ; 0009
        retlw   'A'             ; 3441
        return                  ; 0008
        rlf     0x2A,f          ; 0DAA
        rrf     0x2B,w          ; 0C2B
        sleep                   ; 0063
        sublw   0x10            ; 3C10
        subwf   0x2C,f          ; 02AC
        swapf   0x2D,w          ; 0E2D
        tris    5               ; 0065, warning 224
        tris    7               ; 0067, warning 224
        xorlw   0xAA            ; 3AAA
        xorwf   0x2E,f          ; 06AE
        incf    0x30            ; 0AB0, message 305
        movwf   0xA0            ; 00A0, message 302
        bsf     0x03,8          ; 1403, warning 202
        movlw   0x100           ; 3000, warning 202
        call    0x7FF           ; 27FF
        goto    0x800           ; 2800, message 306
        addcf   0x20,f          ; 1803 0AA0
        adddcf  0x21,w          ; 1883 0A21
        b       start           ; 2800
        bc      start           ; 1803 2800
        bdc     start           ; 1883 2800
        bnc     start           ; 1C03 2800
        bndc    start           ; 1C83 2800
        bnz     start           ; 1D03 2800
        bz      start           ; 1903 2800
        clrc                    ; 1003
        clrdc                   ; 1083
        clrz                    ; 1103
        halt                    ; 0061
        lcall   0x1234          ; 118A 160A 2234, message 307
        lgoto   0x0800          ; 158A 120A 2800, message 307
        movfw   0x20            ; 0820
        negf    0x21            ; 09A1 0AA1, message 305
        negf    0x22,w          ; 09A2 0A22
        setc                    ; 1403
        setdc                   ; 1483
        setlat  3               ; 000F
        setz                    ; 1503
        skpc                    ; 1C03
        skpdc                   ; 1C83
        skpnc                   ; 1803
        skpndc                  ; 1883
        skpnz                   ; 1903
        skpz                    ; 1D03
        subcf   0x23,f          ; 1803 03A3
        subdcf  0x24,w          ; 1883 0324
        tstf    0x25            ; 08A5
sub     return                  ; 0008 at 005E

        org     0x1800
        goto    0x1FFF          ; 2FFF
        call    0x0010          ; 2010, message 306
        lgoto   0x1FFF          ; 158A 160A 2FFF, message 307
        org     0x1FFF
        nop                     ; 0000 at the last address
        end
