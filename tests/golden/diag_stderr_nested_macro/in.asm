; An error inside a nested macro expansion names both calls, innermost first.
        processor 62E23
inner   macro
        movlw   not_defined
        endm
outer   macro
        nop
        inner
        endm
        outer
        end
