; Pattern sequencer for the 12-bit core: macros, loops and conditional blocks.
        processor 52Q04
        list    n=0
#define STEPS 3
PORTB   equ     0x06
        cblock  0x10
        count, phase:2
        endc
total   =       2
total   +=      5
        constant LIMIT=0x1F
pulse   macro   reg
        bsf     reg,0
        bcf     reg,0
        endm
        org     0
start   clrf    PORTB
        pulse   PORTB
        noexpand
        pulse   PORTB
        expand
idx     set     0
        while   idx < 2
        movlw   idx
idx     set     idx + 1
        endw
        while   0
        nop
        endw
        if      STEPS > 5
        movlw   9
        else
        movlw   STEPS
        endif
table   retlw   1
        dt      "AB", 3
        messg   "sequencer built"
        goto    start
        end
