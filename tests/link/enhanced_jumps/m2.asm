; The second module: a routine at 0x4000 and one the linker places.
        PROCESSOR 77Q45
far     CODE    0x4000
far_routine
        nop
        return  1
near    CODE
near_routine
        incf    0x10, f, 0
        return
        GLOBAL  near_routine, far_routine
        END
