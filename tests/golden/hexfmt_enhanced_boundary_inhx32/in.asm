; Two checksum words on the enhanced core, one each side of the 128 KB
; line that only the extended-address format can cross.
        list    p=77Q90
        org     0x1FFFE
sumlo   dw      0x1111
sumhi   dw      0x2222
        end
