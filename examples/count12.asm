; Counts up on port B, one step after each delay loop (12-bit core).
; Assemble with:  build/kesta examples/count12.asm
        processor 52Q04

PORTB   equ     0x06
        constant DELAY=0x80
        cblock  0x10
        ticks
        endc

        org     0
start   movlw   0               ; C00
        tris    PORTB           ; 006
        clrf    PORTB           ; 066
next    incf    PORTB,f         ; 2A6
        movlw   DELAY           ; C80
        movwf   ticks           ; 030
wait    decfsz  ticks,f         ; 2F0
        goto    wait            ; A06
        goto    next            ; A03

        end
