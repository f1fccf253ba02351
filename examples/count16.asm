; Counts on port C, pausing in a delay loop between the steps (16-bit core).
; Assemble with:  build/kesta examples/count16.asm
        processor 72Q42
        radix   dec

PORTC   equ     0x11
DDRC    equ     0x10
        cblock  0x1A
        ticks                   ; delay counter
        endc

        org     0x0000
reset   goto    start           ; C020
        org     0x0008
        retfie                  ; 0005

        org     0x0020
start   clrf    DDRC,f          ; 2910
        clrf    PORTC,f         ; 2911
next    incf    PORTC,f         ; 1511
        call    delay           ; E025
        goto    next            ; C022

delay   movlw   200             ; B0C8
        movwf   ticks           ; 011A
wait    decfsz  ticks,f         ; 171A
        goto    wait            ; C027
        return                  ; 0002

        end
