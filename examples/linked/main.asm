; A program in two modules: this one calls the routine of counter.asm that advances a
; count, and shows the count, read from counter.asm's register, on port B.
        PROCESSOR 62E16
        EXTERN  advance, count
vector  CODE    0
        pagesel start
        goto    start
main    CODE
start
        banksel 0x86
        clrf    0x86            ; port B all outputs
loop
        pagesel advance
        call    advance
        pagesel loop
        banksel count
        movf    count, w
        banksel 0x06
        movwf   0x06            ; port B
        goto    loop
        GLOBAL  start
        END
