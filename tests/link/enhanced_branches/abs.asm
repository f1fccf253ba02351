; The same program as one absolute source. The linker places the larger section first: the
; second module's steps right after the reset branch (byte 2), then the main code (byte 0x0C).
        PROCESSOR 77Q45
        ORG     0
        bra     start
step
        decf    0x20, f, 0
        bz      finish
        return
finish
        bra     start
done
        bra     $
start
        rcall   step
        bnz     start
        bra     done
        END
