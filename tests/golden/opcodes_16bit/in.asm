; Every instruction of the 16-bit core with multiplier, with typical and boundary operands.
; The word each line assembles to is given after it.
        processor 72Q56
        org     0
start   addlw   0x00            ; B100
        addlw   0xFF            ; B1FF
        addwf   0x20,w          ; 0E20
        addwf   0xFF,f          ; 0FFF
        addwfc  0x21,0          ; 1021
        andlw   0x0F            ; B50F
        andwf   0x22,1          ; 0B22
        bcf     0x03,0          ; 8803
        bsf     0xFF,7          ; 87FF
        btfsc   0x04,2          ; 9A04
        btfss   0x05,1          ; 9105
        btg     0x06,3          ; 3B06
        call    sub             ; E046
        clrf    0x23,1          ; 2923
        clrwdt                  ; 0004
        comf    0x24,w          ; 1224
        cpfseq  0x25            ; 3125
        cpfsgt  0x26            ; 3226
        cpfslt  0x27            ; 3027
        daw     0x28,f          ; 2F28
        dcfsnz  0x29,w          ; 2629
        decf    0x2A,f          ; 072A
        decfsz  0x2B,w          ; 162B
        goto    start           ; C000
        halt                    ; 0001
        incf    0x2C,f          ; 152C
        incfsz  0x2D,w          ; 1E2D
        infsnz  0x2E,f          ; 252E
        iorlw   0x80            ; B380
        iorwf   0x2F,w          ; 082F
        lcall   sub             ; B746
        movfp   0x30,0x1F       ; 7F30
        movfp   #0x31,0         ; 6031
        movlb   0x0F            ; B80F
        movlr   0x0F            ; BAF0
        movlw   #0x55           ; B055
        movlw   -1              ; B0FF
        movpf   0x10,0x32       ; 5032
        movwf   #0x33           ; 0133
        movwf   0x34            ; 0134
        mullw   0x7F            ; BC7F
        mulwf   0x35            ; 3435
        negw    0x36,w          ; 2C36
        nop                     ; 0000
        retfie                  ; 0005
        retlw   'A'             ; B641
        return                  ; 0002
        rlcf    0x37,f          ; 1B37
        rlncf   0x38,w          ; 2238
        rrcf    0x39,f          ; 1939
        rrncf   0x3A,w          ; 203A
        setf    0x3B,f          ; 2B3B
        sleep                   ; 0003
        sublw   0x10            ; B210
        subwf   0x3C,f          ; 053C
        subwfb  0x3D,w          ; 023D
        swapf   0x3E,f          ; 1D3E
        tablrd  0,1,0x3F        ; A93F
        tablwt  1,0,0x40        ; AE40
        tlrd    1,0x41          ; A241
        tlwt    0,0x42          ; A442
        tstfsz  0x43            ; 3343
        xorlw   0xAA            ; B4AA
        xorwf   0x44,f          ; 0D44
        incf    0x45            ; 1545, message 305
        movwf   0x145           ; 0145, message 302
        bsf     0x03,8          ; 8003, warning 202
        movlw   0x100           ; B000, warning 202
        movlr   .16             ; BA00, warning 202
        movpf   .32,0x46        ; 4046, message 302
sub     return                  ; 0002 at 0046

        org     0x2000
        goto    0x2005          ; C005
        call    0x3FFF          ; FFFF
        lcall   0xFFFF          ; B7FF
        org     0x7FFF
        nop                     ; 0000
        end
