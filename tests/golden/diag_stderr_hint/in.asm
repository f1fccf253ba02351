; Mistyped mnemonics: a lone word after column 1 is taken as a label, a second word must be an
; operation; both are close to mnemonics of the core.
        processor 62E23
        retrun
loop    movwl   5
        end
