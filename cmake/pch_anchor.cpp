// Compiles a target's precompiled header once so that the other targets can reuse it.
