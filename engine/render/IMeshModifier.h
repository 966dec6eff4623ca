// IMeshModifier: implemented by components that rewrite the mesh a UI graphic on their object
// is drawn with (vertex positions in canvas units, texture coordinates, vertex colours), such as
// a colour gradient. The graphic builds its mesh when it draws, hands it to every enabled
// modifier on its object in component order, and draws the result; vertex colours then stand
// in for the graphic's own colour.
#pragma once

namespace engine {

class Mesh;

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(Mesh& mesh) = 0;
};

}  // namespace engine
