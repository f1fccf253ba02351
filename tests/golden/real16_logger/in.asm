;**********************************************************************
; Table logger for the 16-bit core: reads a word table through the
; table latch, sums it and shows each byte on port B.  "Quoted" text; ok.
;**********************************************************************
        LIST    P=72Q42, F=INHX32, R=HEX
        ERRORLEVEL -302         ; bank 1 registers are reached via BANKSEL
        #include "k72q42.inc"

        __CONFIG _MC_MODE & _XT_OSC & _WDT_OFF

#define USE_CHECKSUM
LOG_LEN EQU     4

        CBLOCK  0x20
        count
        index
        sum_lo, sum_hi
        ENDC

; Adds a register to the 16-bit sum.
ADD16   MACRO   reg
        LOCAL   no_carry
        movfp   reg, WREG
        addwf   sum_lo, F
        btfss   ALUSTA, C
        goto    no_carry
        incf    sum_hi, F
no_carry
        ENDM

        ORG     0x0000
        goto    start
        ORG     0x0010          ; timer 0 interrupt
        goto    t0_isr

        ORG     0x0020
start   movlw   0x00
        movwf   DDRB
        BANKSEL PORTC
        movlw   0xFF
        movwf   DDRC
        BANKSEL PORTB
        clrf    sum_lo, F
        clrf    sum_hi, F
        bsf     INTSTA, T0IE
        bcf     CPUSTA, GLINTD
main    movlw   HIGH table
        movwf   TBLPTRH
        movlw   LOW table
        movwf   TBLPTRL
        tablrd  0, 1, WREG      ; dummy read loads the latch
        movlw   LOG_LEN
        movwf   count
next    tlrd    1, index        ; high byte
        tablrd  0, 1, WREG      ; low byte, then on to the next word
        IFDEF   USE_CHECKSUM
        ADD16   index
        ENDIF
        movpf   WREG, PORTB
        decfsz  count, F
        goto    next
        PAGESEL far_code
        lcall   far_code
        goto    main

t0_isr  bcf     INTSTA, T0IF
        incf    index, F
        retfie

table   DW      0x1234, 0xABCD
        DB      "Ok;", 0x0A     ; the ; in the string is data
        DA      "hi"
i = 1
        WHILE   i <= 8
        DW      i * i
i = i + 1
        ENDW

        ORG     0x2000
far_code
        swapf   sum_hi, W
        call    helper
        return

helper  rlncf   sum_lo, F
        return

        END
