// Compiled only to carry the precompiled headers that the tests of one folder reuse.
