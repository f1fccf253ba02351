; Lamp sequencer: four steps from a table, a pause routine in the second
; code page, a shadow register in bank 2 and a timer interrupt.
        LIST    P=62Q17, R=DEC
        ERRORLEVEL -302, -306
        INCLUDE "regs14.inc"
        INCLUDE "regs14.inc"    ; the guard makes a second include harmless

        __CONFIG 0x3F72

#define LAMPS   PORTB
#define STEPS   4
FAST    EQU     1

        CBLOCK  0x20
        step                    ; index into the lamp table
        delay1, delay2          ; pause counters
        ENDC
        CBLOCK
        wsave                   ; interrupt context
        ssave
        ENDC
        CBLOCK  0x120
        shadow                  ; last pattern written, kept in bank 2
        ENDC

; Load a register with a constant through W.
MOVLF   MACRO   value, reg
        MOVLW   value
        MOVWF   reg
        ENDM

; Count a register down to zero; "count" passes of a two-word loop.
WAITN   MACRO   count, reg
        LOCAL   again
        MOVLF   count, reg
again   DECFSZ  reg, F
        GOTO    again
        ENDM

        ORG     0x000
reset   GOTO    main

        ORG     0x004
isr     MOVWF   wsave           ; save W and STATUS; swaps keep Z intact
        SWAPF   STATUS, W
        MOVWF   ssave
        BCF     INTCON, T0IF
        SWAPF   ssave, W
        MOVWF   STATUS
        SWAPF   wsave, F
        SWAPF   wsave, W
        RETFIE

main
        BANKSEL TRISB
        CLRF    TRISB           ; all of port B drives lamps
        MOVLF   b'10000111', OPTREG
        BANKSEL shadow
        CLRF    shadow
        BANKSEL PORTB
        CLRF    LAMPS
        CLRF    step
        BSF     INTCON, T0IE
        BSF     INTCON, GIE

loop    MOVF    step, W
        CALL    lamp
        MOVWF   LAMPS
        PAGESEL pause
        CALL    pause
        PAGESEL $
        INCF    step, F
        MOVLW   STEPS
        SUBWF   step, W
        SKPNZ
        CLRF    step
        GOTO    loop

; Lamp pattern of step W; "red", "red+amber", 'green', 'amber'.
lamp    ADDWF   PCL, F
        DT      b'001', b'011', b'100', b'010'

; Packed name and a few words of build data; a ';' in a string is no comment.
banner  DA      "Go; \"now\""
        DW      0x1234, 'A', STEPS

        ORG     0x800
pause
        IF      FAST
        WAITN   10, delay1
        ELSE
        WAITN   250, delay1
        ENDIF
        MOVLW   HIGH squares
        MOVWF   PCLATH
        MOVLW   3
        CALL    squares
        BANKSEL shadow
        MOVWF   shadow
        BANKSEL PORTB
        LCALL   lamp            ; back across the page boundary
        PAGESEL pause
        RETURN

; Squares of 0 to 5, generated.
squares ADDWF   PCL, F
i = 0
        WHILE   i < 6
        RETLW   i * i
i += 1
        ENDW

        END
