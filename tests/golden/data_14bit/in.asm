; Tables and data of the 14-bit core.
        processor 62E40
        org     0
table   dt      "Hi", 0
packed  da      "AB"
        fill    0x3FFF, 2
        fill    (nop), 3
buf     res     2
        goto    table
        org     0x2100
eedata  de      "ok", 7
        end
