; The second module: a routine at the start of page 2, a table look-up at the start of
; page 1, and registers in banks 0, 1 and 2.
        PROCESSOR 62QXX
math    CODE    0x1000
compute
        banksel total
        addwf   total, f
        bankisel result
        movlw   LOW result
        movwf   4
        movf    total, w
        return
tables  CODE    0x0800
lookup
        banksel index
        movwf   index
        movlw   HIGH table
        movwf   0x0A
        movf    index, w
        addlw   LOW table
        btfsc   3, 0
        incf    0x0A, f
        movwf   2
table   dt      "KESTA", 0
vars    UDATA
index   res     1
bank1   UDATA   0xA0
total   res     1
bank2   UDATA   0x120
result  res     1
        GLOBAL  compute, lookup, total, result
        END
