; Five nested include files, named in every accepted way.
        processor 62E40
        org     0
        include "level1.inc"
        movlw   DEPTH           ; 3005
        end
