; The same program as one absolute source. The linker places the second module's code
; right after the first module's (word 0x0011) and its registers at the start of bank 0's
; general registers (0x10); the flag register has its address in the module.
        PROCESSOR 52Q5X
        __CONFIG 0xFF2
counter EQU     0x10
inner   EQU     0x11
flags   EQU     0x30
        ORG     0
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
        ORG     0x11
delay
        banksel inner
        clrf    inner
        decfsz  inner, f
        goto    $ - 1
        retlw   0
        END
