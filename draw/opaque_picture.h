// Whether a picture the pack uploaded is opaque in every texel, so whatever it is drawn over is hidden.
#pragma once

// True when the texture UploadTexture made under that name holds alpha 255 in every texel. The
// texels are read back from GL the first time a picture is asked about and the answer is kept
// until UploadTexture puts another picture under that name; a name UploadTexture did not make, or
// a GL that cannot read a texture back (the browser's), gives false.
bool PictureWhollyOpaque(unsigned int texture);
