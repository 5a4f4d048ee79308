"""Writes every picture of the game into the asset tree, and the contact sheets.

usage: build_art.py ASSET_DIR FONT_FILE WORK_DIR
"""

import os
import sys

import canvas


def main():
    asset_dir, font_file, work_dir = sys.argv[1:4]
    canvas.use_font_file(font_file, os.path.join(work_dir, "fontconfig"))
    import contact
    import maps
    import mockups
    import people
    import sheet
    import station
    import trains
    import ui

    frames = {}
    for module in (station, people, trains):
        frames.update(module.frames())
    png = os.path.join(asset_dir, "train", "object_pack.png")
    plist = os.path.join(asset_dir, "train", "object_pack.plist")
    os.makedirs(os.path.dirname(png), exist_ok=True)
    sheet.write_sheet(frames, png, plist)
    contact.write(contact.read_sheet(png, plist), os.path.join(asset_dir, "test", "contact_sheet.png"),
                  "object_pack: every frame of the station sheet")

    map_png = os.path.join(asset_dir, "map", "map_object.png")
    sheet.write_sheet(maps.map_object_frames(), map_png, map_png.replace(".png", ".plist"), width=1024)

    singles = ui.pictures(people.passenger, lambda kind: frames[f"train{kind}_0_upper.png"])
    singles += maps.tilesets()
    for folder, name, surf in singles:
        canvas.save(surf, os.path.join(asset_dir, folder, name))
    contact.write_gallery(singles, os.path.join(asset_dir, "test", "contact_sheet_ui.png"),
                          "Interface, captions and map pictures")
    world = contact.vignette(contact.read_sheet(png, plist))
    mockups.write(asset_dir, world, os.path.join(asset_dir, "test", "screens.png"))


if __name__ == "__main__":
    main()
