/* The converter's settings block in a writable segment of its own, placed
   after the read-only dynamic-linking tables at the start of the file. */
SECTIONS
{
  .quenvar_block : { KEEP(*(.quenvar_block)) }
}
INSERT AFTER .rela.plt;
