"""Plays a tutorial course as a player reads its screen: each guide overlay, question box, selection
panel and card pop-up is answered by a touch on what it offers, and the game time runs between.

    from courses import play_course
    play_course(game, shot=lambda name: game.shot(f"/tmp/{name}.png"))   # from the course's first frame
"""
import time

from game import centre, shown_nodes

CENTRE = (540, 1170)  # canvas units, the middle of the screen
POPUP_BUTTONS = ("Button_launch", "Button_summon", "Button_spsummon", "Button_place", "Button_reposDef",
                 "Button_reposAtk", "Button_attck")
PATIENCE = 60  # rounds of waiting for the next guided action, each a third of a second


def answer_guide(game, guide):
    """A lifted card, else a copy of a button, else a tap anywhere."""
    cards = [c for c in guide.get("children", []) if c.get("card") is not None and c.get("visible", True)]
    if cards:
        game.touch(centre(cards[0]))
        return
    copies = [c for c in guide.get("children", []) if c.get("name", "").startswith(("btn_", "Button_"))]
    game.touch(centre(copies[0]) if copies else CENTRE)


def one_action(game, shot):
    """Answers what the course waits for; False when nothing on the screen asks for a touch."""
    root = game.tree().get("root")
    panel = shown_nodes(root, layout="paiduiNode")
    if panel:
        cards = shown_nodes(panel[-1], test=lambda n: n.get("card") is not None)
        if not cards:
            return False
        shot("panel")
        game.touch(centre(cards[0]))
        game.send(do="step", seconds=0.2)
        shot("panel_chosen")
        game.tap("paiduiNode/btn_ok", 0)
        return True
    popup = shown_nodes(root, layout="showBettleCardLayer")
    if popup:
        shot("popup")
        for button in POPUP_BUTTONS:
            path = f"showBettleCardLayer/{button}"
            if not shown_nodes(popup[-1], name=button):
                continue
            game.tap(path, 0)
            game.send(do="step", seconds=0.2)
            if not game.find("showBettleCardLayer"):
                return True
        raise RuntimeError("no button of the card pop-up answered")
    guides = shown_nodes(root, name="guide_layer")
    # An action hint lets touches through and asks for none; the last guide drawn is on top.
    asking = [g for g in guides if g.get("children")]
    if not asking:
        return False
    shot("guide")
    answer_guide(game, asking[-1])
    return True


def play_course(game, shot=lambda name: None, finished=None):
    """Plays the running course from its toss to the completion notice, then taps that notice and
    waits for the hub; `finished()` may tell the end earlier than the notice."""
    idle = 0
    while True:
        game.send(do="step", seconds=0.3)
        time.sleep(0.01)  # the finish request's reply comes over the network in real time
        if game.tree().get("scene") == "MainScene":
            return
        if one_action(game, shot):
            idle = 0
            game.send(do="step", seconds=0.2)
            continue
        idle += 1
        if idle > PATIENCE:
            shot("stuck")
            raise RuntimeError("the course waits for nothing a player can see")
