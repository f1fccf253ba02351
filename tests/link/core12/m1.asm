; The main module: counts down a register of the second module, calling its delay routine
; in every round, and sets a flag kept in another bank.
        PROCESSOR 52Q5X
        __CONFIG 0xFF2
        EXTERN  delay, counter, flags
        CODE    0
start
        movlw   0x05
        banksel counter
        movwf   counter
loop
        pagesel delay
        call    delay
        pagesel loop
        banksel counter
        decfsz  counter, f
        goto    loop
        banksel flags
        bsf     flags, 0
        goto    start
        GLOBAL  start
        END
