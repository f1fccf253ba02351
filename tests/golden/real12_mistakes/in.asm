        LIST    P=52Q07
        #include "missing.inc"
        #include "k52q07.inc"
WAIT    MACRO   a, b
        movlw   a
        movwf   b
        ENDM
        goto    later
        movwl   5
        movlw   0x1FF
        WAIT    3
        DT      "open string
        addwf   undefined_sym, F
        call    0x150
later   nop
        WHILE   1
        nop
        ENDW
        END
