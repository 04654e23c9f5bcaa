"""JPEG pictures: rsvg-convert writes PNG only, so a picture named ".jpg" is rendered to a PNG
beside it and saved again as JPEG by SDL2_image, the library the game reads pictures with."""
import ctypes
import ctypes.util
import os
import subprocess
import threading

QUALITY = 88
_LOCK = threading.Lock()
_LIBS = {}


def _libraries():
    if not _LIBS:
        image = ctypes.util.find_library("SDL2_image-2.0") or "libSDL2_image-2.0.so.0"
        sdl = ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0"
        _LIBS["image"] = ctypes.CDLL(image)
        _LIBS["sdl"] = ctypes.CDLL(sdl)
        _LIBS["image"].IMG_Load.restype = ctypes.c_void_p
        _LIBS["image"].IMG_Load.argtypes = [ctypes.c_char_p]
        _LIBS["image"].IMG_SaveJPG.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        _LIBS["sdl"].SDL_FreeSurface.argtypes = [ctypes.c_void_p]
        _LIBS["sdl"].SDL_GetError.restype = ctypes.c_char_p
    return _LIBS["image"], _LIBS["sdl"]


def render(svg, out, width, height):
    """rsvg-convert's answer (code, error text), with the result written to `out` as a JPEG."""
    png = out + ".png"
    result = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", png],
                            input=svg.encode("utf-8"), capture_output=True)
    if result.returncode != 0:
        return result.returncode, result.stderr.decode("utf-8", "replace")
    try:
        with _LOCK:
            image, sdl = _libraries()
            surface = image.IMG_Load(png.encode())
            if not surface:
                return 1, f"reading the PNG: {sdl.SDL_GetError().decode()}"
            saved = image.IMG_SaveJPG(surface, out.encode(), QUALITY)
            sdl.SDL_FreeSurface(surface)
            if saved != 0:
                return 1, f"writing the JPEG: {sdl.SDL_GetError().decode()}"
    except OSError as e:
        return 1, f"SDL2_image: {e}"
    finally:
        if os.path.exists(png):
            os.remove(png)
    return 0, ""
