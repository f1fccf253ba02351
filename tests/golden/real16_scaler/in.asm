; Scales a reading by ten with the hardware multiplier (16-bit core).
; A string with "quotes"; and a second ; in the comment.
        LIST    P=72Q56, F=INHX32
        ERRORLEVEL -302
        #include <k72q56.inc>

        __CONFIG _XT_OSC & _WDT_OFF

#define SCALE     d'10'
#define BIG_TABLE 0

        CBLOCK  0x1A            ; unbanked
        value
        result_lo, result_hi
        ENDC
        CBLOCK  0x220           ; general purpose bank 2
        buf0, buf1
        ENDC

; result := reg * k, saturating the low byte's increment into the high byte.
SCALEBY MACRO   reg, k
        LOCAL   done
        movfp   reg, WREG
        mullw   k
        movpf   PRODL, result_lo
        movpf   PRODH, result_hi
        tstfsz  result_hi
        goto    done
        incf    result_lo, F
done
        ENDM

        ORG     0x0000
        goto    start
        ORG     0x0008
        retfie

        ORG     0x0020
start   movlw   5
        movwf   value
        SCALEBY value, SCALE
        BANKSEL buf0
        movfp   result_lo, WREG
        movwf   buf0
        mulwf   value
        BANKSEL PORTC
        movlr   2
        goto    start

j = 0
        WHILE   j < 4
        DW      j * 3
j += 1
        ENDW
        DB      "A;\"B\""
        DW      "xyz"
        IF BIG_TABLE
        DW      1, 2
        ELSE
        DW      0xFFFF
        ENDIF
        END
