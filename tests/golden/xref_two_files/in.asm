; Cross-reference of labels, constants, variables, definitions and a macro.
        processor 62E40
#define LED     0
PORTB   equ     0x06
        include "regs.inc"
count   =       2
delay   macro
        local   again, spare
again   decfsz  TIMER,f
        goto    again
        endm

        org     0
start   bsf     PORTB,LED
        delay
        movlw   count
count   +=      1
        goto    start
        end
