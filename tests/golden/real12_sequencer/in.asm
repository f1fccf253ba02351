;**********************************************************************
; Lamp sequencer for the 12-bit core.  Steps a pattern on port B; the
; "fast" build shortens the delay; a comment with "quotes" and a ; too.
;**********************************************************************
        LIST    P=52Q07, R=DEC
        ERRORLEVEL -302         ; banked variables are reached via BANKSEL
        #include "k52q07.inc"
        #include "k52q07.inc"   ; included twice: the guard keeps it quiet

        __CONFIG _CP_OFF & _WDT_OFF & _XT_OSC

#define FAST_BUILD 1
#define LAMPS   PORTB
STEPS   EQU     4

        CBLOCK  0x08
        count
        outer, inner
        step
        ENDC

        CBLOCK  0x30            ; bank 1
        shadow
        ENDC

; Busy wait of roughly n_out * n_in * 3 cycles.
WAIT    MACRO   n_out, n_in
        LOCAL   again, inner_loop
        movlw   n_out
        movwf   outer
again   movlw   n_in
        movwf   inner
inner_loop
        decfsz  inner, F
        goto    inner_loop
        decfsz  outer, F
        goto    again
        ENDM

        ORG     0x000
reset   goto    start

; Pattern for step W (0 to STEPS-1); subroutines stay in the low half of page 0.
pattern addwf   PCL, F
i = 0
        WHILE   i < STEPS
        retlw   (1 << i) | 0x10
i += 1
        ENDW

; Banner characters; the ; and the "quotes" in the string are data.
banner  addwf   PCL, F
        DT      "Go; \"now\"", 0

start   movlw   0x00
        tris    LAMPS
        clrf    LAMPS
        clrf    step
        BANKSEL shadow
        clrf    shadow
        BANKSEL count
main    movf    step, W
        call    pattern
        movwf   LAMPS
        IF FAST_BUILD
        WAIT    2, 3
        ELSE
        WAIT    200, 250
        ENDIF
        incf    step, F
        movlw   STEPS
        subwf   step, W
        skpnz
        clrf    step
        movlw   ';'             ; a quoted semicolon is no comment
        xorwf   count, F
        PAGESEL far_work
        call    far_work
        PAGESEL main
        goto    main

        ORG     0x200
far_work
        tstf    count
        bz      far_done
        movfw   count
        BANKSEL shadow
        movwf   shadow
        BANKSEL count
far_done
        return

table   DW      0x123, 0x456, 0xFFF
        DA      0x0ABC

        END
