; Bank and page selection on a 12-bit core with four banks and four program pages.
; The words each line assembles to are given after it.
        processor 52E17
        banksel  0x30           ; 05A4 04C4
        banksel  0x50           ; 04A4 05C4
        pagesel  0x600          ; 05A3 05C3
        pagesel  0x200          ; 05A3 04C3
        pageselw 0x400          ; 04A3 05C3, message 317
        bankisel 0x30           ; no words, message 312
        end
