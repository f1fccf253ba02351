; The second module: its registers, one set placed by the linker and one in bank 1, and
; the delay routine.
        PROCESSOR 52Q5X
vars    UDATA
counter res     1
inner   res     1
bits    UDATA   0x30
flags   res     1
        CODE
delay
        banksel inner
        clrf    inner
        decfsz  inner, f
        goto    $ - 1
        retlw   0
        GLOBAL  delay, counter, flags
        END
