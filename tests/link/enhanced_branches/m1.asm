; The main module: relative branches and calls into the second module and back.
        PROCESSOR 77Q45
        EXTERN  step, done
vector  CODE    0
        bra     start
main    CODE
start
        rcall   step
        bnz     start
        bra     done
        GLOBAL  start
        END
