; The second module: a table of bytes and words in program memory, a buffer, a flag in the
; access bank and a register in bank 2.
        PROCESSOR 77Q45
tables  CODE
message db      "KESTA", 0
words   dw      0x1234, 0x5678
bufs    UDATA
buffer  res     0x10
counts  res     1
acs     UDATA_ACS
flags   res     1
bank2   UDATA   0x200
level   res     1
        GLOBAL  message, counts, level, buffer, flags
        END
