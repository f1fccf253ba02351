; The second module: a step routine that branches back into the main module, and a stop.
        PROCESSOR 77Q45
        EXTERN  start
steps   CODE
step
        decf    0x20, f, 0
        bz      finish
        return
finish
        bra     start
done
        bra     $
        GLOBAL  step, done
        END
