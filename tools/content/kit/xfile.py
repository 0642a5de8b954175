"""Writes a mesh as a text .x file."""

from .colour import rgba


def _numbers(values, digits=4):
    """Each number is followed by a semicolon."""
    return "".join(f"{round(float(value), digits) + 0.0:.{digits}f}".rstrip("0").rstrip(".") + ";"
                   for value in values)


def _array(items):
    return f"{len(items)};\n" + ",\n".join(items) + ";\n"


def _indexed(faces):
    """The distinct corners of the faces, and each face as indices into them."""
    index = {}
    rows = [f"{len(face)};" + ",".join(str(index.setdefault(c, len(index))) for c in face) + ";"
            for face in faces]
    return list(index), rows


def _material(material):
    texture = f'TextureFilename{{"{material.texture}";}}' if material.texture else ""
    return (f"Material{{{_numbers(rgba(material.colour), 3)};{_numbers([material.power])}"
            f"{_numbers(rgba(material.specular)[:3], 3)};"
            f"{_numbers(rgba(material.emissive)[:3], 3)};{texture}}}\n")


def save_x(path, mesh, first=()):
    """Definition files refer to materials by number: those in `first` are 0, 1, 2..."""
    materials = list(dict.fromkeys([*first, *mesh.materials()]))
    corners, faces = _indexed(
        [(_numbers(point), _numbers(uv) if face.material.texture else "0;0;")
         for point, uv in zip(face.points, face.uvs)] for face in mesh.faces)
    normals, normal_faces = _indexed([_numbers(n, 3) for n in face.normals] for face in mesh.faces)
    subsets = ",".join(str(materials.index(face.material)) for face in mesh.faces)

    text = "xof 0303txt 0032\nMesh{\n" + _array([point for point, _ in corners]) + _array(faces)
    text += "MeshNormals{\n" + _array(normals) + _array(normal_faces) + "}\n"
    if any(material.texture for material in materials):
        text += "MeshTextureCoords{\n" + _array([uv for _, uv in corners]) + "}\n"
    text += f"MeshMaterialList{{\n{len(materials)};\n{len(faces)};\n{subsets};;\n"
    text += "".join(map(_material, materials)) + "}\n}\n"
    path.write_bytes(text.encode("cp932"))
