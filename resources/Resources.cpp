// Anchor for the compiled-in resources; the data itself comes from the resource compiler.
void VelmoResourcesAnchor() {}
