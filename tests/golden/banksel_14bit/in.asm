; Bank and page selection on a 14-bit core with four banks and four program pages.
; The words each line assembles to are given after it.
        processor 62E19
        banksel  0x1A0          ; 1683 1703
        banksel  0x0A0          ; 1683 1303
        banksel  0x120          ; 1283 1703
        banksel  0x020          ; 1283 1303
        bankisel 0x120          ; 1783
        bankisel 0x0A0          ; 1383
        pagesel  0x1800         ; 158A 160A
        pagesel  0x0800         ; 158A 120A
        pagesel  0x1000         ; 118A 160A
        pagesel  0              ; 118A 120A
        pageselw 0x1800         ; 3018 008A
        pageselw 0x0234         ; 3002 008A
        end
