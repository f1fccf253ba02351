; Bank and page selection on the enhanced 16-bit core: only BANKSEL makes a word.
        processor 77Q45
        banksel  0x0F60         ; 010F
        banksel  0x123          ; 0101
        bankisel 0x123          ; no words, message 312
        pagesel  0x100          ; no words, message 312
        end
