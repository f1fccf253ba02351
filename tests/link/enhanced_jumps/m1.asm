; The main module: two-word jumps and calls into the second module, near and far.
        PROCESSOR 77Q45
        __CONFIG 0x300000, 0xFF
        __CONFIG 0x300001, 0x22
        EXTERN  near_routine, far_routine
vector  CODE    0
        goto    start
main    CODE
start
        call    near_routine
        call    far_routine, 1
        movlw   LOW far_routine
        movlw   HIGH far_routine
        goto    start
        GLOBAL  start
        END
