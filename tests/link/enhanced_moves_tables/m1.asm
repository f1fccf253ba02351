; The main module: an indirect pointer to a buffer, register-to-register moves, banked and
; access-bank stores with the access bit left to the linker, and a table read of a message
; in the second module.
        PROCESSOR 77Q45
        __CONFIG 0x300002, 0x0E
        __CONFIG 0x300003, 0x1F
        EXTERN  message, counts, level, buffer, flags
vector  CODE    0
        goto    start
main    CODE
start
        lfsr    0, buffer
        movff   counts, level
        movff   level, 0xF8C
        banksel level
        movwf   level
        movwf   flags
        movlw   UPPER message
        movwf   0xFF8
        movlw   HIGH message
        movwf   0xFF7
        movlw   LOW message
        movwf   0xFF6
        tblrd   *+
        movf    0xFF5, w
        goto    start
        GLOBAL  start
        END
