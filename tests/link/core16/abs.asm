; The same program as one absolute source. The linker places the main code right after the
; reset vector (word 1) and the relocatable registers at the start of bank 0's general
; registers (0x20); the rest has its addresses in the modules.
        PROCESSOR 72Q42
        __CONFIG 0x7FEE
sample  EQU     0x20
peak    EQU     0x220
        ORG     0
        goto    start
start
        banksel sample
        movpf   0x12, sample
        movfp   sample, 0x0A
        pagesel scale
        lcall   scale
        banksel peak
        movwf   peak
        goto    start
        ORG     0x2000
scale
        movlb   2
        rlcf    sample, w
        addlw   LOW peak
        return
        END
