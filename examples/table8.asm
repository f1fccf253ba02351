; Contents of a byte-wide memory device: a header, a calibration table made by a loop,
; and the rest of the first 32 bytes erased (memory device, no instruction set).
; Assemble with:  build/kesta examples/table8.asm
        processor MEMB8
        radix   dec

        org     0x00
header  db      "KS", 1, 0      ; 4B 53 01 00

        org     0x08
i = 0
        while   i < 8
        db      i * i + 1       ; 01 02 05 0A 11 1A 25 32
i += 1
        endw
        fill    0xFF, 16        ; FF ... FF up to address 0x1F

        end
