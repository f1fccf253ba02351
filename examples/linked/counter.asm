; The second module: a count register the linker places in RAM, and the routine that
; advances it.
        PROCESSOR 62E16
vars    UDATA
count   res     1
        CODE
advance
        banksel count
        incf    count, f
        return
        GLOBAL  advance, count
        END
