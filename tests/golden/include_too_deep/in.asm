; A sixth nested include file is refused.
        processor 62E40
        include "one.inc"
        end
