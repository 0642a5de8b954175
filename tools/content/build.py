#!/usr/bin/python3
"""Makes the stock pictures, models and sounds under data/ from their recipes.

A recipe is a module anywhere under recipes/ that defines OUTPUT, its directory below data/
("Skin/Basic_Azure"), and build(out), which writes its files into that directory. Modules without
OUTPUT hold what recipes share. Definition files (Skin2.txt...) are written by hand, in data/.
"""

import argparse
import importlib
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent


def find_recipes():
    for path in sorted((HERE / "recipes").rglob("*.py")):
        parts = path.relative_to(HERE).with_suffix("").parts
        module = importlib.import_module(".".join(part for part in parts if part != "__init__"))
        if hasattr(module, "OUTPUT"):
            yield module


def answers_to(recipe, name):
    return name == recipe.OUTPUT or name in recipe.OUTPUT.split("/")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("names", nargs="*", metavar="NAME",
                        help="a type (Skin), a plugin (Basic_Azure) or Type/Plugin; default: all")
    parser.add_argument("--into", type=Path, default=HERE.parent.parent / "data", metavar="DIR",
                        help="write below DIR instead of data/")
    args = parser.parse_args()

    recipes = list(find_recipes())
    for name in args.names:
        if not any(answers_to(recipe, name) for recipe in recipes):
            sys.exit(f"No recipe for {name}. There are: " + ", ".join(r.OUTPUT for r in recipes))
    for recipe in recipes:
        if not args.names or any(answers_to(recipe, name) for name in args.names):
            print(recipe.OUTPUT)
            out = args.into / recipe.OUTPUT
            out.mkdir(parents=True, exist_ok=True)
            recipe.build(out)


if __name__ == "__main__":
    main()
