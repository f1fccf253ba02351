; Every instruction of the enhanced 16-bit core, with typical and boundary operands.
; Addresses are bytes; the word or words each line assembles to are given after it.
        processor 77Q10
        org     0
start   addlw   0x00            ; 0F00
        addlw   0xFF            ; 0FFF
        addwf   0x20,w          ; 2420
        addwf   0x20            ; 2620
        addwf   0x90,f          ; 2790
        addwfc  0x21,0,1        ; 2121
        andlw   0x0F            ; 0B0F
        andwf   0xF81,w         ; 1481
        bcf     0x03,0          ; 9003
        bsf     0xFF,7          ; 8FFF
        btfsc   0x04,2,0        ; B404
        btfss   0x05,1          ; A205
        btg     0x06,3          ; 7606
        call    sub             ; EC59 F000
        call    sub,1           ; ED59 F000
        clrf    0x23            ; 6A23
        clrf    0x80            ; 6B80
        clrwdt                  ; 0004
        comf    0x24,w          ; 1C24
        cpfseq  0x25            ; 6225
        cpfsgt  0x26,1          ; 6526
        cpfslt  0x27            ; 6027
        daw                     ; 0007
        dcfsnz  0x29,w          ; 4C29
        decf    0x2A,f          ; 062A
        decfsz  0x2B,w,1        ; 2D2B
        goto    start           ; EF00 F000
        halt                    ; 0001
        incf    0x2C            ; 2A2C
        incfsz  0x2D,w          ; 3C2D
        infsnz  0x2E,f          ; 4A2E
        iorlw   0x80            ; 0980
        iorwf   0x2F,w          ; 102F
        lfsr    0,0x123         ; EE01 F023, messages 314 and 315
        lfsr    2,0xFFF         ; EE2F F0FF, messages 314 and 315
        movf    0x30,w          ; 5030
        movff   0x31,0x432      ; C031 F432
        movff   0xFFF,0xFFC     ; CFFF FFFC
        movlb   0x0F            ; 010F
        movlw   #0x55           ; 0E55
        movwf   0x7F            ; 6E7F
        movwf   0x80            ; 6F80
        movwf   0xF80           ; 6E80
        mullw   0x7F            ; 0D7F
        mulwf   0x35            ; 0235
        negf    0x36            ; 6C36
        nop                     ; 0000
        pop                     ; 0006
        push                    ; 0005
        reset                   ; 00FF
        retfie                  ; 0010
        retfie  1               ; 0011
        retlw   'A'             ; 0C41
        return                  ; 0012
        return  1               ; 0013
        rlcf    0x37,f          ; 3637
        rlncf   0x38,w          ; 4438
        rrcf    0x39,f          ; 3239
        rrncf   0x3A,w          ; 403A
        setf    0x3B            ; 683B
        sleep                   ; 0003
        subfwb  0x3C,w          ; 543C
        sublw   0x10            ; 0810
        subwf   0x3D,f          ; 5E3D
        subwfb  0x3E,w          ; 583E
        swapf   0x3F,f          ; 3A3F
        tblrd   *               ; 0008
        tblrd   *+              ; 0009
        tblrd   *-              ; 000A
        tblrd   +*              ; 000B
        tblwt   *               ; 000C
        tblwt   *+              ; 000D
        tblwt   *-              ; 000E
        tblwt   +*              ; 000F
        trap                    ; 00E0
        tret                    ; 00E1
        tstfsz  0x40            ; 6640
        xorlw   0xAA            ; 0AAA
        xorwf   0x41,f          ; 1A41
        movwf   0x20,2          ; 6E20, warning 202
        bsf     0x03,8          ; 8003, warning 202
        movlw   0x100           ; 0E00, warning 202
sub     return                  ; 0012 at byte 00B2

        org     0x200
back    bra     back            ; D7FF
        bc      back            ; E2FE
        bn      back            ; E6FD
        bnc     fwd             ; E307
        bnn     fwd             ; E706
        bnov    fwd             ; E505
        bnz     fwd             ; E104
        bov     fwd             ; E403
        bz      fwd             ; E002
        rcall   fwd             ; D801
        bra     fwd+1           ; D000, warning 226
fwd     nop                     ; 0000 at byte 0216

        org     0x1000
        goto    0x3FFE          ; EFFF F01F
        call    0x1234,1        ; ED1A F009
        org     0x3FFE
        nop                     ; 0000 at the last address
        end
