; The second module: its registers (one placed by the linker, one in bank 2) and a routine
; at the start of the second 8K page.
        PROCESSOR 72Q42
vars    UDATA
sample  res     2
high    UDATA   0x220
peak    res     1
far     CODE    0x2000
scale
        movlb   2
        rlcf    sample, w
        addlw   LOW peak
        return
        GLOBAL  scale, sample, peak
        END
