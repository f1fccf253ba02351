; Serial number block for the word-wide memory device: two identity words
; at 0x10 and an erased-pattern pad after them.
        list    p=MEMW16
        org     0x10
ident   dw      0x1234, 0x5678
pad     fill    0xA5A5, 2
        end
