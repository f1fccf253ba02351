; Two IF levels never closed: the end of the source names where each opened.
        processor 62E23
        if      1
        nop
        if      1
        nop
