; The main module: reads a port register into a variable of the second module and calls its
; routine in the second 8K page through the page latch.
        PROCESSOR 72Q42
        __CONFIG 0x7FEE
        EXTERN  scale, sample, peak
reset   CODE    0
        goto    start
main    CODE
start
        banksel sample
        movpf   0x12, sample
        movfp   sample, 0x0A
        pagesel scale
        lcall   scale
        banksel peak
        movwf   peak
        goto    start
        GLOBAL  start
        END
