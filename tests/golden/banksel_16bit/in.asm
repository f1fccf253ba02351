; Bank and page selection on the 16-bit core with the multiplier.
; The words each line assembles to are given after it.
        processor 72QR43
        banksel  0x320          ; BA30
        banksel  0x310          ; B803
        bankisel 0x345          ; BA30
        pagesel  0x1234         ; B012 0103, message 316
        pageselw 0xFF00         ; B0FF 0103
        end
