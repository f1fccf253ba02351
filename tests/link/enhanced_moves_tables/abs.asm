; The same program as one absolute source. The linker places the main code right after the
; reset vector (byte 4) and the table after it (byte 0x2A); the buffer and its counter at the
; start of bank 0's general registers (0x80), the flag at the start of the access bank.
        PROCESSOR 77Q45
        __CONFIG 0x300002, 0x0E
        __CONFIG 0x300003, 0x1F
buffer  EQU     0x80
counts  EQU     0x90
flags   EQU     0x00
level   EQU     0x200
        ORG     0
        goto    start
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
        ORG     0x2A
message db      "KESTA", 0
words   dw      0x1234, 0x5678
        END
