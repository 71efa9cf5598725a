# The fuzz targets and the libraries each needs, shared by the libFuzzer build (fuzz/CMakeLists.txt)
# and the replay of the corpus in every normal test run (tests/faults/CMakeLists.txt). Target <t> is
# fuzz_<t>.cpp with its seed inputs in corpus/<t>/.
set(VELMO_FUZZ_TARGETS cp1251 split tablefile listfile record phonecode interval strgrid vcard csv)
set(VELMO_FUZZ_LIBS_cp1251 velmo_core)
set(VELMO_FUZZ_LIBS_split velmo_core)
set(VELMO_FUZZ_LIBS_tablefile velmo_drills)
set(VELMO_FUZZ_LIBS_listfile velmo_phone)
set(VELMO_FUZZ_LIBS_record velmo_phone)
set(VELMO_FUZZ_LIBS_phonecode velmo_phone)
set(VELMO_FUZZ_LIBS_interval velmo_drills)
set(VELMO_FUZZ_LIBS_strgrid velmo_controls velmo_core)
# The contacts readers, with the grouping of the numbers they read.
set(VELMO_FUZZ_LIBS_vcard velmo_exchange)
set(VELMO_FUZZ_LIBS_csv velmo_exchange)
