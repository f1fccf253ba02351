; The same program as one absolute source. The linker places the larger main code right
; after the reset vector (byte 4) and the near routine after it (byte 0x14).
        PROCESSOR 77Q45
        __CONFIG 0x300000, 0xFF
        __CONFIG 0x300001, 0x22
        ORG     0
        goto    start
start
        call    near_routine
        call    far_routine, 1
        movlw   LOW far_routine
        movlw   HIGH far_routine
        goto    start
        ORG     0x14
near_routine
        incf    0x10, f, 0
        return
        ORG     0x4000
far_routine
        nop
        return  1
        END
