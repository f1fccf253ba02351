; Every instruction and special mnemonic of the 12-bit core, with typical and boundary
; operands. The word each line assembles to is given after it.
        processor 52E17
        org     0
start   addwf   0x10,w          ; 1D0
        addwf   0x1F,f          ; 1FF
        andlw   0x0F            ; E0F
        andwf   0x11,1          ; 171
        bcf     0x03,0          ; 403
        bsf     0x1F,7          ; 5FF
        btfsc   0x03,2          ; 643
        btfss   0x06,1          ; 726
        call    sub             ; 95A
        clrf    0x10            ; 070
        clrw                    ; 040
        clrwdt                  ; 004
        comf    0x12,f          ; 272
        decf    0x13,w          ; 0D3
        decfsz  0x14,f          ; 2F4
        goto    start           ; A00
        incf    0x15,f          ; 2B5
        incfsz  0x16,w          ; 3D6
        iorlw   0x80            ; D80
        iorwf   0x17,f          ; 137
        movf    0x18,w          ; 218
        movlw   #0x55           ; C55
        movlw   -1              ; CFF
        movwf   0x19            ; 039
        nop                     ; 000
        option                  ; 002
        retlw   'A'             ; 841
        rlf     0x1A,f          ; 37A
        rrf     0x1B,w          ; 31B
        sleep                   ; 003
        subwf   0x1C,f          ; 0BC
        swapf   0x1D,w          ; 39D
        tris    5               ; 005
        tris    7               ; 007
        xorlw   0xAA            ; FAA
        xorwf   0x1E,f          ; 1BE
        incf    0x10            ; 2B0, message 305
        movwf   0x25            ; 025, message 302
        bsf     0x03,8          ; 503, warning 202
        movlw   0x100           ; C00, warning 202
        call    0xFF            ; 9FF
        goto    0x1FF           ; BFF
        goto    0x200           ; A00, message 306
        addcf   0x10,f          ; 603 2B0
        adddcf  0x11,w          ; 623 291
        b       start           ; A00
        bc      start           ; 603 A00
        bdc     start           ; 623 A00
        bnc     start           ; 703 A00
        bndc    start           ; 723 A00
        bnz     start           ; 743 A00
        bz      start           ; 643 A00
        clrc                    ; 403
        clrdc                   ; 423
        clrz                    ; 443
        halt                    ; 001
        lcall   0x645           ; 5A3 5C3 945, message 307
        lgoto   0x1FF           ; 4A3 4C3 BFF, message 307
        movfw   0x10            ; 210
        negf    0x11            ; 271 2B1, message 305
        negf    0x12,w          ; 272 292
        return                  ; 800, warning 227
        setc                    ; 503
        setdc                   ; 523
        setz                    ; 543
        skpc                    ; 703
        skpdc                   ; 723
        skpnc                   ; 603
        skpndc                  ; 623
        skpnz                   ; 643
        skpz                    ; 743
        subcf   0x13,f          ; 603 0F3
        subdcf  0x14,w          ; 623 0D4
        tstf    0x15            ; 235
sub     retlw   0               ; 800 at 05A

        org     0x600
        goto    0x7FF           ; BFF
        call    0x610           ; 910
        call    0x010           ; 910, message 306
        org     0x7FF
        sleep                   ; 003 at the last address
        end
