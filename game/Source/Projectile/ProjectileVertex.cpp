/*
 * Describes SProjectileVertex to the graphics layer in one declaration built on the first call and
 * shared afterwards; the byte offsets follow the struct's fields, so both must change together.
 */
#include "Projectile/ProjectileVertex.h"

const Corvath::SVertexDeclaration& ProjectileVertexDeclaration()
{
    static const Corvath::SVertexDeclaration declaration{
        {{0, 0, Corvath::kVertexFloat3, Corvath::kVertexPosition, 0},
         {0, 12, Corvath::kVertexColor, Corvath::kVertexColorUsage, 0},
         {0, 16, Corvath::kVertexFloat2, Corvath::kVertexTexCoord, 0},
         {0, 24, Corvath::kVertexFloat2, Corvath::kVertexTexCoord, 1},
         {0, 32, Corvath::kVertexFloat2, Corvath::kVertexTexCoord, 2}}};
    return declaration;
}
